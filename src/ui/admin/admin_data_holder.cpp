#include "ui/admin/admin_data_holder.h"

AdminDataHolder::AdminDataHolder(BackendClient &backend, QObject *parent) : QObject(parent), backend_(backend) {}
