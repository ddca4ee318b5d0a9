#include "platform/local_time_zone.h"

#include <QByteArray>
#include <QFileInfo>
#include <QtGlobal>

#include <ctime>
#include <vector>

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
    // every variable; the C library copies it again when one is added.
    static QByteArray entry = QByteArray("TZ=:") + systemZone;
    std::vector<char *> list{entry.data()};
    for (char **variable = environ; *variable; ++variable)
        list.push_back(*variable);
    list.push_back(nullptr);
    static std::vector<char *> variables;
    variables.swap(list);
    environ = variables.data();
    tzset();
#endif
}
