// A small file replaced whole: the new bytes written beside it under a name
// of this process's own, pushed to the disk, and renamed over the old file,
// so that a crash, a kill or a full disk in between leaves the old file
// whole, and two copies of the game writing at once never share a half-made
// file.
#pragma once

#include <string>

// "<path>.<process number>.new": where the new bytes wait.
std::string ReplacementName(const std::string& path);

// 0 once path holds bytes and nothing else, or the errno of the step that
// failed (the old file is then as it was and no new one is left). A
// replacement a killed process left beside the file goes with the next write.
// Where path is a link, the file it names is replaced and the link kept. A
// missing folder is a failure: the callers that may make theirs do.
int ReplaceFile(const std::string& path, const std::string& bytes);
