from collections.abc import Iterator
from contextlib import contextmanager


class TableError(Exception):
    """The tables describe something that cannot be built."""


@contextmanager
def reading(place: str) -> Iterator[None]:
    """Names the place in a table when something goes wrong there."""
    try:
        yield
    except KeyError as error:
        raise TableError(f"{place}: {error} is missing or unknown") from error
    except (TableError, ValueError) as error:
        raise TableError(f"{place}: {error}") from error
