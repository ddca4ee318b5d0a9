#pragma once

#include <functional>

class QWidget;

// Runs `show` over `context` once no modal window is open, so that two
// modal dialogs never stand one over the other; at once when none is open.
// Nothing runs once `context` is gone.
void whenNoModalOpen(QWidget *context, std::function<void()> show);
