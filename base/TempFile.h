// Temporary files and folders of this program, under TMPDIR (or /tmp), each
// with a name of its own so that runs at the same time never meet.
#pragma once
#include <string>

// The folder temporary files go into.
std::string TempDir();

// Makes an empty file "<TempDir>/<stem>-XXXXXX<suffix>" and returns its
// path; "" when it can't be made.
std::string MakeTempFile(const std::string& stem, const std::string& suffix = "");

// Makes a folder "<TempDir>/<stem>-XXXXXX" and returns its path; "" when it
// can't be made.
std::string MakeTempFolder(const std::string& stem);

// Removes a folder of plain files and the files in it.
void RemoveTempFolder(const std::string& folder);
