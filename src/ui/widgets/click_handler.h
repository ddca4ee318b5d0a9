#pragma once

#include <functional>

class QWidget;

// Runs `handler` whenever the left mouse button is released over `widget`
// (a plain label or row that acts as a button). Clicks taken by child
// buttons do not reach it.
void onClick(QWidget *widget, std::function<void()> handler);
