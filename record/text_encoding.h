// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolmira {

// Checks UTF-8 a byte at a time, so that text read in pieces is checked as it comes:
// overlong forms, surrogates and code points past U+10FFFF are refused as well.
class Utf8Check {
public:
    // Takes the next byte; false once the bytes so far are not UTF-8.
    bool take(unsigned char c) {
        if (need_ > 0) {
            if (c >= low_ && c <= high_) {
                --need_;
                low_ = 0x80;
                high_ = 0xBF;
                return valid_;
            }
            // The sequence is cut short; the byte starts afresh.
            valid_ = false;
            need_ = 0;
        }
        if (c < 0x80)
            return valid_;
        if (c >= 0xC2 && c <= 0xDF) {
            need_ = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            need_ = 2;
            low_ = c == 0xE0 ? 0xA0 : 0x80;
            high_ = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            need_ = 3;
            low_ = c == 0xF0 ? 0x90 : 0x80;
            high_ = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            valid_ = false;
        }
        return valid_;
    }
    // Whether everything taken is UTF-8, a sequence cut short at the end included.
    bool valid() const { return valid_ && need_ == 0; }

private:
    bool valid_ = true;
    int need_ = 0;
    unsigned char low_ = 0x80, high_ = 0xBF;
};

bool isValidUtf8(std::string_view text);

// Text in the Windows Cyrillic code page (1251), as older Russian files are written, in
// UTF-8. The one byte the code page leaves out becomes U+FFFD.
std::string utf8FromWindows1251(std::string_view text);

// `text` without a UTF-8 sequence cut short at its end.
std::string_view withoutCutEnd(std::string_view text);

// UTF-8 text in lower case for a search that ignores case: the Latin, Latin-1 and Cyrillic
// capitals, which are what names and events in draughts files use; anything else as it is.
std::string foldedCase(std::string_view text);

} // namespace tolmira
