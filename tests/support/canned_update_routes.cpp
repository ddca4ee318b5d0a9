/*
 * Answers update checks and serves an installer whose bytes are computed from their position, so
 * no file is needed on disk. The download body and the published SHA-256 both come from the same
 * byte formula, which keeps them in agreement for whole and resumed downloads. The hash is
 * computed once, when the routes are added, and the check-update handler keeps a copy.
 */
#include "canned_update_routes.h"

#include <QCryptographicHash>

#include <regex>

namespace {
constexpr size_t cannedInstallerSize = 8 * 1024 * 1024;
}

char installerByte(size_t index)
{
    // The product alone would repeat every 256 bytes; the quotient shifts the pattern, so data put
    // at a wrong offset is more likely to show. Index 2 gives 262 & 0xff = 6.
    return char((index * 131 + index / 4099) & 0xff);
}

std::string installerBytes(size_t offset, size_t length)
{
    std::string bytes(length, '\0');
    for (size_t i = 0; i < length; ++i)
        bytes[i] = installerByte(offset + i);
    return bytes;
}

std::string installerSha256(size_t size)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Hashes in pieces of at most 1 MiB, the last one shortened to what remains.
    for (size_t offset = 0; offset < size; offset += 1024 * 1024) {
        const std::string piece = installerBytes(offset, std::min<size_t>(1024 * 1024, size - offset));
        hash.addData(QByteArrayView(piece.data(), qsizetype(piece.size())));
    }
    return hash.result().toHex().toStdString();
}

FixtureResponse installerAnswer(const RecordedRequest &request, size_t size, RangeAnswer ranges)
{
    FixtureResponse answer;
    answer.contentType = "application/octet-stream";
    size_t from = 0;
    std::smatch match;
    const std::string range = request.header("Range");
    // Only the open form "bytes=100-" counts as a range; "bytes=0-99" gets the whole file. `match`
    // refers into `range`, so that string must outlive it.
    const bool ranged = request.method == "GET" && std::regex_match(range, match, std::regex("bytes=(\\d+)-"));
    if (request.method == "GET" && (ranges == RangeAnswer::Refused || (ranged && ranges == RangeAnswer::Honoured))) {
        from = ranged ? std::stoull(match[1]) : 0;
        if (ranges == RangeAnswer::Refused || from >= size) {
            answer.status = 416;
            answer.headers = {{"Content-Range", "bytes */" + std::to_string(size)}};
            answer.body = "";
            return answer;
        }
        answer.status = 206;
        // With size 10 and "bytes=4-" this reads "bytes 4-9/10", and 6 bytes follow.
        answer.headers = {{"Content-Range", "bytes " + std::to_string(from) + "-" + std::to_string(size - 1) + "/" +
                                                std::to_string(size)}};
    }
    answer.generatedLength = size - from;
    // `offset` counts from the start of this answer, so `from` must be added to reach the position
    // in the file.
    answer.generated = [from](size_t offset, size_t length) { return installerBytes(from + offset, length); };
    return answer;
}

void addUpdateRoutes(FixtureServer &server)
{
    const auto installer = [](const RecordedRequest &request) {
        return installerAnswer(request, cannedInstallerSize, RangeAnswer::Honoured);
    };
    server.route("HEAD", "/downloads/app-update\\.exe", installer);
    server.route("GET", "/downloads/app-update\\.exe", installer);

    const std::string sha256 = installerSha256(cannedInstallerSize);
    server.route("GET", "/api/v1/app/check-update", [sha256](const RecordedRequest &request) {
        // Read on each request, so the offer follows the variable's current value; unset and empty
        // both mean no update.
        const QByteArray offered = qgetenv("ORVESSA_FIXTURE_UPDATE");
        if (offered.isEmpty())
            return FixtureResponse::json({{"has_update", false}});
        return FixtureResponse::json({
            {"has_update", true},
            {"latest_version", offered.toStdString()},
            {"latest_build", 100},
            {"download_url", "http://" + request.header("Host") + "/downloads/app-update.exe"},
            {"changelog", "修复了若干问题\\n新增每日运势卡片\\r\\n提升排盘速度"},
            {"force_update", qgetenv("ORVESSA_FIXTURE_FORCE_UPDATE") == "1"},
            {"min_required_version", "0.0.0"},
            {"sha256", sha256},
        });
    });
}
