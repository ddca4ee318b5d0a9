#pragma once

#include <QWidget>

class Clipboard;
class Clock;

// Invites the user to the study group: the group owner's QR code, how to
// join, a button that copies the owner's WeChat id, and the group rules.
class CommunityPage : public QWidget
{
    Q_OBJECT
public:
    CommunityPage(Clock &clock, Clipboard &clipboard, QWidget *parent = nullptr);
};
