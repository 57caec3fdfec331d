#pragma once
// The level select: the street of job buildings (and the photo studio), paged by arrows and swipes.
void RegisterLevelSelectScene();
