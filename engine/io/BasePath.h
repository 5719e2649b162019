#pragma once
#include <string>

// Every relative path of the program lies in its own folder: the folder of
// the executable, with its trailing separator.
std::string GetBasePath(const std::string& path = "");

// Replaces the base folder for the rest of the process (tests run each case
// in a folder of its own). An empty folder goes back to the executable's.
void SetBasePath(const std::string& folder);
