/*
 * Builds the JSON events of a streamed chat completion and frames them as server-sent events.
 * Text, reasoning and tool-call pieces pass through delta(), and finish() amends its result, so
 * these chunks share one shape. usage() and completion() build objects of their own.
 */
#include "model_events.h"

namespace model_events {

std::string data(const Json &event)
{
    return "data: " + event.dump() + "\n\n";
}

Json delta(const Json &delta)
{
    return {{"id", "chatcmpl-fixture"},
            {"object", "chat.completion.chunk"},
            {"choices", Json::array({{{"index", 0}, {"delta", delta}, {"finish_reason", nullptr}}})}};
}

Json content(const std::string &text)
{
    return delta({{"content", text}});
}

Json reasoning(const std::string &text)
{
    return delta({{"reasoning_content", text}});
}

Json toolCall(int index, std::optional<std::string> id, std::optional<std::string> name,
              std::optional<std::string> arguments)
{
    // Parts not given are left out rather than sent as null, so one call can be spread over
    // several chunks with the same index: id and name first, then further arguments.
    Json call = {{"index", index}};
    if (id)
        call["id"] = *id;
    Json function = Json::object();
    if (name)
        function["name"] = *name;
    if (arguments)
        function["arguments"] = *arguments;
    call["function"] = function;
    return delta({{"tool_calls", Json::array({call})}});
}

Json finish(const std::string &reason)
{
    Json event = delta(Json::object());
    event["choices"][0]["finish_reason"] = reason;
    return event;
}

Json usage(int prompt, int completion, int cached)
{
    // This event has no choices, and cached tokens are not added to the total: 100 prompt and 20
    // completion tokens give 120.
    return {{"choices", Json::array()},
            {"usage",
             {{"prompt_tokens", prompt},
              {"completion_tokens", completion},
              {"total_tokens", prompt + completion},
              {"prompt_tokens_details", {{"cached_tokens", cached}}}}}};
}

Json completion(const Json &message, std::optional<Json> usage)
{
    Json answer = {{"id", "chatcmpl-fixture"},
                   {"object", "chat.completion"},
                   {"choices", Json::array({{{"index", 0}, {"message", message}, {"finish_reason", "stop"}}})}};
    if (usage)
        answer["usage"] = *usage;
    return answer;
}

}  // namespace model_events
