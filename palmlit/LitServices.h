#pragma once
// The services the MS Reader export lends to lower folders, bound at the
// program's start.
namespace palmlit {

void BindLitServices();

}  // namespace palmlit
