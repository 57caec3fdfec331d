#pragma once
// "Transition": the loading screen every main scene is entered through.
void RegisterTransitionScene();
