#pragma once
// Stream sockets in the abstract unix namespace, by which a second start of a
// program reaches its running instance. A name exists only while a process
// holds it: binding it is the test of being the first instance, and a crashed
// instance leaves nothing behind. Only processes of the same user are let in
// on either side.
#include <string>
#include <vector>

namespace kelo {

// Binds and listens on `name` (non-blocking, close-on-exec). -1 when another
// process holds the name (or sockets are unavailable).
int listenLocal(const std::string& name);

// Connects to the listener of `name` when it runs as this user. -1 when
// nobody listens, or when the listener belongs to someone else.
int connectLocal(const std::string& name);

// Takes every pending connection of a listening socket; the ones from other
// users are closed, the others returned (non-blocking, close-on-exec).
std::vector<int> acceptSameUser(int listenFd);

// Writes all of `data` (false when the peer went away).
bool sendAll(int fd, const void* data, std::size_t size);

} // namespace kelo
