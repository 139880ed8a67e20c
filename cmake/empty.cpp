// Placeholder so a room without sources still forms a library.
namespace
{
[[maybe_unused]] int montaroEmptyRoom = 0;
}
