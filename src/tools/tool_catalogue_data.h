#pragma once

#include <vector>

// One parameter's texts, as the catalogue data file writes them (UTF-8).
struct ParameterText
{
    const char *name;
    const char *type;
    bool required = false;
    const char *zh;
    const char *en = nullptr;
    std::vector<const char *> enumValues = {};
    const char *defaultValue = nullptr;
};

struct ToolText
{
    const char *name;
    const char *description;
    std::vector<ParameterText> parameters;
};

// The 15 tools in catalogue order.
const std::vector<ToolText> &toolCatalogueTexts();
