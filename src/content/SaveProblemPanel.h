#pragma once
// The look of the notice that tells the player her characters could not be read or kept.

namespace SaveProblemPanel {
// Makes the notice, kept across every scene change; once per run.
void Create();
}  // namespace SaveProblemPanel
