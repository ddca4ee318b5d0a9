#include "platform/local_time_zone.h"

#include <QByteArray>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <ctime>

#if defined(__GLIBC__)
extern char **environ;
#endif

void pinLocalTimeZone()
{
#if defined(__GLIBC__)
    const char *systemZone = "/etc/localtime";
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QString::fromLatin1(systemZone)))
        return;
    // Qt calls tzset(), which looks TZ up, before every conversion, and the
    // lookup reads the environment in order: TZ comes first, so that it is
    // one comparison instead of one for every variable. The new list keeps
    // every variable; the C library copies it again when one is added. It
    // is never freed: libraries read the environment until the process
    // ends, after every static object is gone.
    qsizetype count = 0;
    while (environ[count])
        ++count;
    auto **variables = new char *[count + 2];
    variables[0] = qstrdup(QByteArray("TZ=:").append(systemZone).constData());
    std::copy(environ, environ + count + 1, variables + 1);
    environ = variables;
    tzset();
#endif
}
