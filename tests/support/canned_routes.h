#pragma once

#include "core/json.h"

#include <string>

class FixtureServer;
struct FixtureResponse;

// Canned answers for every path the application calls, so that it can be
// tried end to end without a real server.
void addCannedRoutes(FixtureServer &server);

// Each area's canned answers.
void addSessionRoutes(FixtureServer &server);
// The one SMS code the canned accounts accept, chosen at random per process.
const std::string &cannedSmsCode();
// Accounts, events and usage; SMS logins succeed with `smsCode` only.
void addAuthRoutes(FixtureServer &server, const std::string &smsCode);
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
