#pragma once
// The services the Kavo Reader export lends to lower folders, bound at the
// program's start.
namespace reader2 {

void BindReaderServices();

}  // namespace reader2
