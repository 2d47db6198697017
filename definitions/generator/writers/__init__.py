"""Each writer has one function, `write(instrument, output)`."""

from . import bank_list, boards, container_sample, dictionary, maps, simulation

ALL = [maps, boards, bank_list, dictionary, simulation, container_sample]
