#pragma once
// "Carousel Demo": the saved base characters in the carousel, with its arrows, name plate and delete
// confirmation, entered through the loading screen like the scenes that use it.
void RegisterCarouselDemoScene();
