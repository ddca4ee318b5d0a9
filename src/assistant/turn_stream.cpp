/*
 * Moves a stream once from open to closed or cancelled, setting the flag before the signal so
 * re-entrant calls do nothing.
 */
#include "assistant/turn_stream.h"

void TurnStream::cancel()
{
    if (!isOpen())
        return;
    cancelled_ = true;
    emit cancelled();
}

void TurnStream::emitPiece(const QString &text)
{
    if (isOpen())
        emit piece(text);
}

void TurnStream::close()
{
    if (!isOpen())
        return;
    closed_ = true;
    emit finished();
}
