#pragma once
// How the system ends the app, installed as the application's quit handler when the backend starts.
// Desktop: nothing to install (the frame loop stops and the app shuts down cleanly). Android: the
// process ends at once through the Java runtime's System.exit(0), as Android apps are expected to.
void InstallSystemQuit();
