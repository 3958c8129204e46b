#include "convert/ConvertServices.h"

namespace convert {

ConvertServices& Hooks() {
    static ConvertServices services;
    return services;
}

}  // namespace convert
