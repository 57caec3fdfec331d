// SDL's audio calls two of emscripten's helpers that only emscripten's own SDL port pulls in; the
// game calls this once so that the link brings them.
mergeInto(LibraryManager.library, {
  dressup_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  dressup_audio_helpers: function () {},
});
