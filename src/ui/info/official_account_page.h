#pragma once

#include <QWidget>

class Clipboard;
class Clock;

// Invites the user to follow the official account: its QR code, a button
// that copies the account's name, and how to follow it.
class OfficialAccountPage : public QWidget
{
    Q_OBJECT
public:
    OfficialAccountPage(Clock &clock, Clipboard &clipboard, QWidget *parent = nullptr);
};

inline constexpr char kOfficialAccountName[] = "Morrowick易学工作室";
