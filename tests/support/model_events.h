#pragma once

#include "core/json.h"

#include <optional>
#include <string>

// Building blocks of OpenAI-style chat-completion answers for fixtures.
namespace model_events {

// One server-sent event line pair: "data: <json>\n\n".
std::string data(const Json &event);
// A streamed chunk whose delta holds `delta`.
Json delta(const Json &delta);
Json content(const std::string &text);
Json reasoning(const std::string &text);
Json toolCall(int index, std::optional<std::string> id, std::optional<std::string> name,
              std::optional<std::string> arguments);
Json finish(const std::string &reason);
Json usage(int prompt, int completion, int cached);
// A non-streamed answer with one message.
Json completion(const Json &message, std::optional<Json> usage = std::nullopt);

}  // namespace model_events
