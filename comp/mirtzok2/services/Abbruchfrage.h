#pragma once

// The question whether the host's caller has given up a request, as the
// service operations put it to their steps.

#include "mirtapi/plugin2/Host.h"

#include <functional>

namespace mirt::zok2 {

// Runs `body` so that its steps (util::checkCancelled) ask the host's object
// of id 9, made for the handle, whether the caller has given the request
// up; without that factory, or when it answers null, they ask nothing. Given
// up, the body ends at its next question, a line at level 2 says so, and the
// answer is kVerarbeitungAbgebrochen. The object is released afterwards.
int mitAbbruchfrage(mirt::plugin2::iface::IHostHandle* handle, const std::function<int()>& body);

}  // namespace mirt::zok2
