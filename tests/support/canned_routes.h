#pragma once

class FixtureServer;

// Canned answers for every path the application calls, so that it can be
// tried end to end without a real server.
void addCannedRoutes(FixtureServer &server);

// The model settings under "/api/v1/config/llm_*", pointing the model at
// "<this server>/v1", and an OpenAI-style "/v1/chat/completions".
void addModelRoutes(FixtureServer &server);
