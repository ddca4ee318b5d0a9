#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// A lunar mansion's picture as the fixture server draws it: an ink drawing
// of the mansion's asterism over hills and clouds on light paper, the same
// for the same name. Shapes only, so it draws without a GUI application.
QImage drawMansionPicture(const QString &name, QSize size = QSize(1000, 1500));
// The picture as JPEG bytes.
QByteArray mansionPictureJpeg(const QString &name, QSize size = QSize(1000, 1500));
