#pragma once
// Subcommands of quadrelle-save that live in files of their own. Each runs
// after the data folder and resources are set up and the save store has
// been read (SaveManager::Instance() is ready), and returns the exit code.
#include <ostream>

// Prints the progress kept in the save store.
int RunProgressCommand(std::ostream& out);
