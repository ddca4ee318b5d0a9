#pragma once

#include "core/json.h"

#include <functional>
#include <optional>
#include <string>

class FixtureServer;
struct FixtureResponse;
struct RecordedRequest;

// The signed-in account a request's bearer token belongs to, none when the
// token is missing or unknown.
using CallerLookup = std::function<std::optional<Json>(const RecordedRequest &)>;

// Canned answers for every path the application calls, so that it can be
// tried end to end without a real server.
void addCannedRoutes(FixtureServer &server);

// Each area's canned answers.
void addSessionRoutes(FixtureServer &server);
// The one SMS code the canned accounts accept, chosen at random per process.
const std::string &cannedSmsCode();
// Accounts, events and usage; SMS logins succeed with `smsCode` only. The
// account of `cannedAdminPhone` is an administrator, every other a user.
CallerLookup addAuthRoutes(FixtureServer &server, const std::string &smsCode);
const std::string &cannedAdminPhone();
// The administrator console: 120 accounts, usage records and configuration
// values, refused with 401 without a known token and 403 for a caller who
// is not an administrator.
void addAdminRoutes(FixtureServer &server, CallerLookup caller);
// Routes `handler` for an administrator only: 401 without a known token, 403
// for any other caller.
void routeForAdmin(FixtureServer &server, const CallerLookup &caller, const std::string &method,
                   const std::string &pattern, std::function<FixtureResponse(const RecordedRequest &)> handler);
// The referral programme's administration, for an administrator only: six
// referrers with their own terms or the defaults, searched by name or email
// and filtered by "only_enabled", with their update; eight payout requests of
// three statuses with "status_filter" and mark-paid, which answers 409 for a
// request that is not waiting for payment.
void addAffiliateAdminRoutes(FixtureServer &server, CallerLookup caller);
// The model settings under "/api/v1/config/llm_*", pointing the model at
// "<this server>/v1", and an OpenAI-style "/v1/chat/completions".
void addModelRoutes(FixtureServer &server);
// The analysis rules, the base system prompt "system_prompt_zh" and the
// moderation word list and verdict.
void addAssistantRoutes(FixtureServer &server);
// The chart endpoints, answered in the shape the chart tools read.
void addChartRoutes(FixtureServer &server);
// Reports of replies and share links.
void addReportRoutes(FixtureServer &server);
// The daily sky: the sky report, the mansion of a day, its picture versions
// and the pictures.
void addDailySkyRoutes(FixtureServer &server);
// The personal daily fortune of an account: refused with 400 while the
// account has no birth date.
FixtureResponse cannedFortune(const Json &user);
// The reward rules and the click report, which need no account.
void addReferralRoutes(FixtureServer &server);
struct RecordedRequest;
// An account's referral answers: stats, referrals, commission account and
// bookings, and payout requests; cash commission for every phone number not
// ending in 0.
FixtureResponse cannedReferral(const RecordedRequest &request, const Json &user);
