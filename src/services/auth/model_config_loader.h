#pragma once

#include <QObject>

#include <functional>

// Loads the model settings after a sign-in or a restored session; the
// session holder waits for `done` before it reports the user as signed in.
class ModelConfigLoader
{
public:
    virtual ~ModelConfigLoader() = default;
    virtual void loadModelConfig(QObject *context, std::function<void()> done) = 0;
};
