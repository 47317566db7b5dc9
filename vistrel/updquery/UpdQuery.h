#pragma once
// The version-check library. It is asked whether a newer build of a product
// exists; this one is local and never goes to the network, so it always
// answers "no information".
//
// Results: 0 no information, 1 the program is current, 3 the program must not
// start; others mean nothing to the caller.
namespace vistrel::updquery {

int CheckNewVersion(void* owner, const char* productKey, int buildNumber, const char* dialogTitle);

} // namespace vistrel::updquery
