/*
 * Each form's parameters are built once, on first call, from the shared air-conditioning table.
 * They are returned by reference for the rest of the program.
 */
#include "gateways/common/lgpanasonicparams.h"

#include "gateways/common/modbussets.h"

namespace orv::gw {

const ModbusSideParams& lgeParams()
{
    static const ModbusSideParams params = airConditioningParams(AirConditioning::Lge);
    return params;
}

const ModbusSideParams& panasonicParams()
{
    static const ModbusSideParams params = airConditioningParams(AirConditioning::Panasonic);
    return params;
}

} // namespace orv::gw
