#include "toolkit/itoa.h"

#include <cstring>

void itoa(int value, char* buffer) {
  // Digits come least significant first; taking the absolute value of each
  // remainder keeps the most negative int from overflowing.
  int q = value;
  int len = 0;
  do {
    int digit = q % 10;
    buffer[len++] = static_cast<char>('0' + (digit < 0 ? -digit : digit));
    q /= 10;
  } while (q != 0);
  if (value < 0) buffer[len++] = '-';
  buffer[len] = '\0';
  reverse(buffer);
}

void reverse(char* text) {
  int left = 0;
  int right = static_cast<int>(std::strlen(text)) - 1;
  while (left < right) {
    char t = text[left];
    text[left++] = text[right];
    text[right--] = t;
  }
}
