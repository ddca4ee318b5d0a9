#pragma once

#include <QString>

#include <string_view>

namespace utf8 {

// The length of the UTF-8 sequence at `at`, whose first byte is not ASCII;
// 0 when it is malformed or cut off by `end`. Inline: text scanners call
// it for every character beyond ASCII.
inline int sequenceLength(const uchar *at, const uchar *end)
{
    const auto continues = [&](int count, uchar low, uchar high) {
        if (end - at < count + 1 || at[1] < low || at[1] > high)
            return false;
        for (int i = 2; i <= count; ++i) {
            if (at[i] < 0x80 || at[i] > 0xBF)
                return false;
        }
        return true;
    };
    const uchar lead = at[0];
    // Most text beyond ASCII is three bytes long, lead bytes E1 to EF but ED.
    if (lead >= 0xE1 && lead != 0xED && lead <= 0xEF)
        return end - at >= 3 && (at[1] & 0xC0) == 0x80 && (at[2] & 0xC0) == 0x80 ? 3 : 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continues(1, 0x80, 0xBF) ? 2 : 0;
    if (lead == 0xE0)
        return continues(2, 0xA0, 0xBF) ? 3 : 0;
    if (lead == 0xED)
        return continues(2, 0x80, 0x9F) ? 3 : 0;
    if (lead == 0xF0)
        return continues(3, 0x90, 0xBF) ? 4 : 0;
    if (lead >= 0xF1 && lead <= 0xF3)
        return continues(3, 0x80, 0xBF) ? 4 : 0;
    if (lead == 0xF4)
        return continues(3, 0x80, 0x8F) ? 4 : 0;
    return 0;
}

// Appends `text` decoded exactly as QString::fromUtf8 decodes it, without a
// string of its own in between: well-formed text is decoded here, anything
// else (a malformed sequence, a leading byte order mark, which fromUtf8
// drops) by the library.
void append(QString &to, std::string_view text);

}  // namespace utf8
