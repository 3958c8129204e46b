#pragma once
// The program's own LRF book services with a desktop that records each made
// book handed to it, and takes it or not as the test says.
#include <string>
#include <vector>

#include "lrf/LrfBookServices.h"

namespace programstart {

class WatchedDesktop : public lrf::LrfBookServices {
  public:
    bool OpenMadeBook(const std::string& book) override {
        Opened.push_back(book);
        return Takes;
    }
    std::vector<std::string> Opened;
    bool Takes = true;
};

}  // namespace programstart
