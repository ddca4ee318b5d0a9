#pragma once

class FixtureServer;

// Canned answers for every path the application calls, so that it can be
// tried end to end without a real server.
void addCannedRoutes(FixtureServer &server);

// Each area's canned answers.
void addSessionRoutes(FixtureServer &server);
