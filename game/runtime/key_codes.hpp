#pragma once

namespace ml::key_codes {

// Key presses as every back-end sends them: a letter as its capital (A is 65),
// another key that types a character as its ASCII code, and these by code.
constexpr int backspace = 8; // also a phone's back key
constexpr int tab = 9;
constexpr int enter = 13;
constexpr int space = 32;
constexpr int escape = 27;
constexpr int page_up = 0x101;
constexpr int page_down = 0x102;
constexpr int home = 0x103;
constexpr int end = 0x104;
constexpr int up = 0x105;
constexpr int down = 0x106;
constexpr int left = 0x107;
constexpr int right = 0x108;
// The letters and digits keys are answered by.
constexpr int seven = '7';
constexpr int c = 'C';
constexpr int h = 'H';
constexpr int s = 'S';
constexpr int x = 'X';
constexpr int z = 'Z';

} // namespace ml::key_codes
