#pragma once
// The services the Rocket output lends to lower folders, bound at the
// program's start.
namespace rocket {

void BindRocketServices();

}  // namespace rocket
