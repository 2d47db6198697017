"""Each writer has one function, `write(instrument, output)`."""

from . import bank_list, boards, console_template, container_sample, dictionary, maps, simulation

ALL = [maps, boards, bank_list, console_template, dictionary, simulation, container_sample]
