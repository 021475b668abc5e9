#pragma once

namespace vesk {

struct Session;

// The program body: start-up questions, loading, the branch to distributions or the
// fit set-up, and the stations after it. Returns when the user ends the program.
void RunSession(Session& session);

}  // namespace vesk
