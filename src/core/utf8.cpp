/*
 * Appends UTF-8 to a QString, decoding well-formed text in place and leaving the rest to Qt. A
 * character split between two calls is not joined, so callers must pass whole sequences.
 */
#include "core/utf8.h"

namespace utf8 {

void append(QString &to, std::string_view text)
{
    const qsizetype size = to.size();
    const auto *at = reinterpret_cast<const uchar *>(text.data());
    const auto *const end = at + text.size();
    if (!text.starts_with("\xEF\xBB\xBF")) {
        // Never more UTF-16 units than bytes; the spare room stays reserved.
        to.resize(size + qsizetype(text.size()));
        auto *out = reinterpret_cast<char16_t *>(to.data()) + size;
        while (at != end) {
            const uint c = *at;
            if (c < 0x80) {
                *out++ = char16_t(c);
                ++at;
                continue;
            }
            const int length = sequenceLength(at, end);
            if (length == 2) {
                *out++ = char16_t(((c & 0x1F) << 6) | (at[1] & 0x3F));
            } else if (length == 3) {
                *out++ = char16_t(((c & 0x0F) << 12) | ((at[1] & 0x3F) << 6) | (at[2] & 0x3F));
            } else if (length == 4) {
                // The bytes F0 9F 98 80 give 0x1F600. Less 0x10000 that is 0xF600, whose upper
                // bits 0x3D and lower ten bits 0x200 make the pair D83D DE00.
                const uint code = ((c & 0x07) << 18) | ((at[1] & 0x3F) << 12) | ((at[2] & 0x3F) << 6) | (at[3] & 0x3F);
                *out++ = char16_t(0xD800 + ((code - 0x10000) >> 10));
                *out++ = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
            } else {
                // Leaves `at` short of `end`, which sends the whole text to fromUtf8 below.
                break;
            }
            at += length;
        }
        if (at == end) {
            to.resize(out - reinterpret_cast<const char16_t *>(to.constData()));
            return;
        }
        // Drops what was decoded so far, or the good part would appear twice.
        to.resize(size);
    }
    to.append(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

}  // namespace utf8
