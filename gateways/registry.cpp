// The table of gateway types the program configures.
namespace orv::gw {} // namespace orv::gw
