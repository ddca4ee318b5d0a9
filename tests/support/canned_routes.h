#pragma once

class FixtureServer;

// Canned answers for every path the application calls, so that it can be
// tried end to end without a real server.
void addCannedRoutes(FixtureServer &server);

// The chart endpoints, answered in the shape the chart tools read.
void addChartRoutes(FixtureServer &server);
