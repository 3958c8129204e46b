/*
 * Lends the shutdown code this folder's work page function by hook.
 */
#include "palmlit/LitServices.h"

#include "mainwin/ShutDown.h"
#include "palmlit/LitWord.h"

namespace palmlit {

void BindLitServices() {
    mainwin::ShutdownHooks().LitWordWorkPageName = LitWordWorkPageName;
}

}  // namespace palmlit
