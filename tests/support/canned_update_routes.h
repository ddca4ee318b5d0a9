#pragma once

#include "fixture_server.h"

#include <string>

// How the fixture's installer route answers a Range header.
enum class RangeAnswer {
    Honoured,  // 206 from the asked byte on, 416 when it lies past the end
    Ignored,   // always the whole file with 200
    Refused,   // always 416
};

// Byte `index` of the fixture's installer files; the same for every size, so
// that a partial file made from it can be resumed.
char installerByte(size_t index);
std::string installerBytes(size_t offset, size_t length);
std::string installerSha256(size_t size);

// One answer of an installer of `size` bytes to a HEAD or GET request, with
// Content-Length and, for 206 and 416, Content-Range. The body is made on the
// fly, so a large file is never held whole.
FixtureResponse installerAnswer(const RecordedRequest &request, size_t size, RangeAnswer ranges);

// Canned routes of the standalone server: an installer of 8 MiB under
// "/downloads/app-update.exe" and GET "/api/v1/app/check-update", which
// offers it only when the environment variable ORVESSA_FIXTURE_UPDATE names a
// version (and ORVESSA_FIXTURE_FORCE_UPDATE=1 makes the update forced).
void addUpdateRoutes(FixtureServer &server);
