#pragma once

#include "services/auth/auth_user.h"

// The user's own birth data with the rules for using it, for the model's
// context; empty when the user has filled in none of it.
QString buildProfileContext(const AuthUser &user);
