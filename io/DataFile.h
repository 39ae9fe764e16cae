// The design data file: the design case as text, a header line and three
// sections, one tab between the values of a line.
#pragma once
#include <cstddef>
#include <string>

#include "io/Input.h"

// The file's text for a record.
std::string DataFileText(const Input& record);

// Saves the record; the previous file survives any failure, which is told to
// the user and returned as false.
bool WriteInputData(const char* path, const Input& record);

// A real design data file is about 1 kB; reading stops beyond this.
constexpr size_t kMaxDataFileBytes = 64 * 1024;

// Reads a whole, valid file into the record and stores path in FileName.
// Anything wrong leaves the record exactly as it was, is told to the user
// (file, line and word) and returns false.
bool ReadInputData(const char* path, Input& record);

// The same from text already in memory; error receives the reason.
bool ParseInputData(const std::string& text, Input& record, std::string& error);
