#include "editops/EditopsState.h"
