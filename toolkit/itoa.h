#pragma once

// Writes the decimal text of value into buffer (room for 12 characters).
void itoa(int value, char* buffer);
// Reverses a NUL-terminated text in place.
void reverse(char* text);
