#pragma once
// Where the content folder is when nobody names one (the game's --content option, or
// Resources::SetContentRoot, names one). Looked for at run time, first match wins:
//   1. "content" beside the running program (the build tree links it there);
//   2. "share/squadrun/content" of the install prefix the program sits in ("<prefix>/bin/..");
//   3. "content" in the working folder.
// When none exists the answer is the first place, so errors name where content was expected.
#include <string>

namespace platform {

std::string FindContentRoot();

// The same search for a program at `programPath` run in `workingFolder` (FindContentRoot uses
// the running program and the current working folder).
std::string FindContentRootFor(const std::string& programPath, const std::string& workingFolder);

}  // namespace platform
