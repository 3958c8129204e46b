#pragma once
// The routines of the page-image maker that lower folders call through
// their service slots; the program binds them at start-up.
namespace bookimage {

void BindBookImageServices();

}  // namespace bookimage
