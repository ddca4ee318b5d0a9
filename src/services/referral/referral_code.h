#pragma once

#include <QString>

#include <optional>

// The referral code carried by a launch address: its query parameter "ref",
// else the "ref" of its fragment read as an address; none when neither holds
// a non-empty code or the address does not parse.
std::optional<QString> referralCodeFromAddress(const QString &address);
