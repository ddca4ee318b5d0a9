#include "ui/daily/sky_report_holder.h"

SkyReportHolder::SkyReportHolder(BackendClient &backend, QObject *parent) : QObject(parent), backend_(backend) {}
