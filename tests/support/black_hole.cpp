/*
 * Opens a listening socket with a backlog of zero, connects three sockets that are never accepted,
 * and holds them until the destructor.
 */
#include "black_hole.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

BlackHole::BlackHole() : listener_(::socket(AF_INET, SOCK_STREAM, 0))
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::listen(listener_, 0);
    // Binding to port 0 lets the kernel pick a free port; it is read back here for the fillers.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length);
    port = ntohs(address.sin_port);
    // Nobody accepts: these fill the queue, and later attempts get no answer.
    for (int i = 0; i < 3; ++i) {
        // Non-blocking, or connect would hang here once the queue is full.
        const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(filler, F_SETFL, O_NONBLOCK);
        ::connect(filler, reinterpret_cast<sockaddr *>(&address), sizeof address);
        fillers_.push_back(filler);
    }
}

BlackHole::~BlackHole()
{
    for (int filler : fillers_)
        ::close(filler);
    ::close(listener_);
}
