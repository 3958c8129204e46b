#pragma once
// The routines of the VuviderBook export that lower folders reach through
// their service slots.
namespace fb2 {

void RegisterFb2Services();

}  // namespace fb2
